#!/usr/bin/env bash
# Makes the intro movie: the game's name and its first letters fading in on
# the boot colour, over a soft two-note chord. Usage: make_intro.sh OUT.mp4
set -euo pipefail
out="$1"
mkdir -p "$(dirname "$out")"
bold=/usr/share/fonts/truetype/andika/Andika-Bold.ttf
regular=/usr/share/fonts/truetype/andika/Andika-Regular.ttf
[ -f "$bold" ] || bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
[ -f "$regular" ] || regular=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
tmp="$out.tmp.mp4"
ffmpeg -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x6DADAE:s=1280x720:d=4:r=30" \
  -f lavfi -i "sine=frequency=523.25:duration=4" \
  -f lavfi -i "sine=frequency=659.25:duration=4" \
  -filter_complex "[0:v]drawtext=fontfile=$bold:text='Velloram':fontsize=150:fontcolor=white:x=(w-text_w)/2:y=(h-text_h)/2-40:alpha='if(lt(t,0.8),t/0.8,if(gt(t,3.2),(4-t)/0.8,1))',drawtext=fontfile=$regular:text='a b c':fontsize=80:fontcolor=0xFFF4D6:x=(w-text_w)/2:y=h/2+90:alpha='if(lt(t,1.4),0,if(gt(t,3.2),(4-t)/0.8,min(1,(t-1.4)/0.6)))'[v];[1:a][2:a]amix=inputs=2,volume=0.3,afade=t=in:d=0.5,afade=t=out:st=3.2:d=0.8[a]" \
  -map "[v]" -map "[a]" -c:v libx264 -pix_fmt yuv420p -preset veryfast -crf 30 -c:a aac -b:a 64k -shortest "$tmp"
mv "$tmp" "$out"

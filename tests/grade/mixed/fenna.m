% In Octave, whose numbers are doubles unless made single.
printf(" geef de wortelsq  \n");
w = str2double(fgetl(stdin));
printf(" we lossen op: x^2 - %f =0  \n", w);
xl = 0; xr = max(w, 1);
while xr - xl > 0.0001
  xm = (xl + xr) / 2;
  if (xl * xl - w) * (xm * xm - w) <= 0
    if xm == xr, break; end
    xr = xm;
  else
    if xm == xl, break; end
    xl = xm;
  end
  printf(" xl xr %f %f\n", xl, xr);
end
printf(" wortel = %f  onzekerheid = %f \n", (xr + xl) / 2, (xr - xl) / 2);
printf("type enter to continue");
